%s = "unterminated
