int built; // selected by its name alone
