return "twig beside leaf"
