local function inner()
    error("from the zip")
end
inner()
