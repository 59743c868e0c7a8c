%o = new ScriptObject();
%o.item[1] = "sword"; %o.item[1, 2] = "shield"; %o.Count++; %o.count += 5;
$list[0] = "a"; $list["x", "y"] = "b";
echo(%o.item1 SPC %o.item1_2 SPC %o.getFieldValue("count") SPC %o.setFieldValue("k", "v") SPC %o.k SPC $list0 SPC $listx_y);
%o.dump();
%o.delete();
echo(%o.item1 @ "|");
