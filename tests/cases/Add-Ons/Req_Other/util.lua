return "util of Req_Other"
