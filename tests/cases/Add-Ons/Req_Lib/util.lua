return "util of Req_Lib"
