// Players: the standard armour, damage and death. The engine keeps a shape's
// damage level (applyDamage, getDamageLevel, getState) and tells its
// datablock onDamage and onDisabled; everything else is these scripts.
new SimGroup(MissionCleanup);

datablock PlayerData(PlayerStandardArmor)
{
    className = Armor;
    maxDamage = 100;
    uiName = "Standard Player";
};

function ShapeBase::damage(%this, %sourceObject, %position, %damage, %damageType)
{
    %this.getDataBlock().damage(%this, %sourceObject, %position, %damage, %damageType);
}

function ShapeBase::kill(%this, %damageType)
{
    %this.damage(0, %this.getPosition(), 10000, %damageType);
}

function Armor::damage(%this, %obj, %sourceObject, %position, %damage, %damageType)
{
    if (%obj.getState() $= "Dead")
        return;
    %obj.applyDamage(%damage);
    if (%obj.getState() !$= "Dead")
        return;
    %client = %obj.client;
    %sourceClient = isObject(%sourceObject) ? %sourceObject.client : 0;
    if (isObject(%client))
        %client.onDeath(%sourceObject, %sourceClient, %damageType, "Body");
}

// The body stays a while, then goes.
function Armor::onDisabled(%this, %obj, %state)
{
    %obj.schedule(5000, "delete");
}
