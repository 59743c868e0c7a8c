%s = "bad \x4g escape";
