module example.com/assignments

go 1.22
