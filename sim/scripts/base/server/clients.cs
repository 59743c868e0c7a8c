// Clients: the engine makes a GameConnection for each one that joins, puts it
// in ClientGroup and calls onConnect; onDrop runs when it leaves, before the
// engine deletes it. The rest is the game's own round of callbacks, the ones
// add-ons hook.
new SimGroup(ClientGroup);

function GameConnection::onConnect(%client, %name)
{
    %client.name = %name;
    %client.isAdmin = 0;
    %client.isSuperAdmin = 0;
    %client.score = 0;
    %client.player = 0;
    echo("CADD: " @ %name);
    messageAllExcept(%client, 'MsgClientJoin', '%1 connected.', %name);
    %client.onClientEnterGame();
}

function GameConnection::onClientEnterGame(%this)
{
    messageClient(%this, 'MsgConnectionAccepted', 'Welcome, %1.', %this.name);
    %this.spawnPlayer();
}

function GameConnection::spawnPlayer(%this)
{
    if (isObject(%this.player) && %this.player.getState() !$= "Dead")
        %this.player.delete();
    %player = new Player()
    {
        dataBlock = PlayerStandardArmor;
        client = %this;
    };
    MissionCleanup.add(%player);
    %player.setTransform(pickSpawnPoint());
    %this.player = %player;
}

// Spawn points in a row along x, one per player spawned so far.
function pickSpawnPoint()
{
    $Game::SpawnCount++;
    return $Game::SpawnCount * 4 SPC "0 0";
}

function GameConnection::onDeath(%this, %sourceObject, %sourceClient, %damageType, %damLoc)
{
    %this.player = 0;
    if (isObject(%sourceClient) && %sourceClient != %this)
    {
        %sourceClient.score++;
        messageAll('MsgClientKilled', '%1 was killed by %2.', %this.name, %sourceClient.name);
    }
    else
    {
        messageAll('MsgClientKilled', '%1 died.', %this.name);
    }
}

function GameConnection::onClientLeaveGame(%this)
{
    if (isObject(%this.player))
        %this.player.delete();
    %this.player = 0;
}

function GameConnection::onDrop(%this, %reason)
{
    %this.onClientLeaveGame();
    echo("CDROP: " @ %this.name);
    messageAllExcept(%this, 'MsgClientDrop', '%1 has left the game.', %this.name);
}
