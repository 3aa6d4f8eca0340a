module example.com/forloops

go 1.22
