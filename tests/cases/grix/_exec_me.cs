return "7 8 9";
