// Messages from the server to its clients, as the game's scripts send them:
// each arrives at the client as a command, which commandToClient shows on the
// console ("-> Name: ServerMessage(...)"). %1 to %10 in a message stand for
// the arguments after it; the client fills them in.
function messageClient(%client, %msgType, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10)
{
    commandToClient(%client, 'ServerMessage', %msgType, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10);
}

function messageAll(%msgType, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10)
{
    %count = ClientGroup.getCount();
    for (%i = 0; %i < %count; %i++)
        messageClient(ClientGroup.getObject(%i), %msgType, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10);
}

function messageAllExcept(%except, %msgType, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10)
{
    %count = ClientGroup.getCount();
    for (%i = 0; %i < %count; %i++)
    {
        %client = ClientGroup.getObject(%i);
        if (%client != %except)
            messageClient(%client, %msgType, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10);
    }
}

// The sender is the client's to know (to mute it, say); it is not sent.
function chatMessageClient(%client, %sender, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10)
{
    commandToClient(%client, 'ChatMessage', %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10);
}

function chatMessageAll(%sender, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10)
{
    %count = ClientGroup.getCount();
    for (%i = 0; %i < %count; %i++)
        chatMessageClient(ClientGroup.getObject(%i), %sender, %msgString, %a1, %a2, %a3, %a4, %a5, %a6, %a7, %a8, %a9, %a10);
}

// A client's chat line: the server console shows it, every client gets it.
function serverCmdMessageSent(%client, %text)
{
    %text = trim(%text);
    if (%text $= "")
        return;
    echo(%client.name @ ": " @ %text);
    chatMessageAll(%client, '%1: %2', %client.name, %text);
}
