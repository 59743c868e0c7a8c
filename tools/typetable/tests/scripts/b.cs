// function commented(%client) {}
/* function blockComment(%a)
   {} */
function isReady() { return "function quoted(%x) \" function alsoQuoted()"; }
function Thing::isOn(%this) { %function = 1; %this.function(2); }
package P
{
    function SERVERCMDhello(%client) {}
    function Thing::isOn(%this) { return Parent::isOn(%this); }
};
function serverCmdBye(%client, %a) {}
function plain() {}
