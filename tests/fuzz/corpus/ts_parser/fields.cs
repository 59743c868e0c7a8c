%obj.field = 3;
%obj.arr[%i, %j] = %obj.arr[%i - 1, %j] + 1;
Thing.getName().field += 2;
1234.dump();
(%a ? %b : %c).value = -%d;
