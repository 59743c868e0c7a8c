return "its sibling"
