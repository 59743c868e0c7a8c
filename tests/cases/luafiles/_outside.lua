return "outside the allowed folders"
