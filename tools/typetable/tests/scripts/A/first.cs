function GameConnection::onDrop(%client, %reason) {}
