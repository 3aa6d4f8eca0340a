module example.com/nests

go 1.22
