package Pkg {
    function echo(%s) { Parent::echo("[" @ %s @ "]"); }
    function GameConnection::onDrop(%this, %r) { Parent::onDrop(%this, %r); }
};
activatePackage(Pkg);
deactivatePackage(Pkg);
