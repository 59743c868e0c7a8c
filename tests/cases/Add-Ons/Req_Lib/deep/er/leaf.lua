return "leaf", require("deep.er.twig")
