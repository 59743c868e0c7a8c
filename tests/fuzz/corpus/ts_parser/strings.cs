%s = "tab\there\nnew \"quoted\" \\ \x41\x7a \c0red\c9 \cr\cp\co";
%t = 'single' @ "" TAB "x" NL 'y';
if (%s $= %t || %s !$= "z") echo(strlen(%s));
