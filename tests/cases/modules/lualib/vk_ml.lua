return "vk_ml with " .. require("vk_ml.sib")
