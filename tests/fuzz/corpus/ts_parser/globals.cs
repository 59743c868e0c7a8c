$Server::Name = "x";
$pref::Player[%i]++;
--$count;
$a = $b = $c = true;
%v = $Pref::Volume + false;
