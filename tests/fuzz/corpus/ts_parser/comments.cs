// a line comment
/* a block
   comment */ %x = 1; /* trailing */
/**/%y = 2;// end
