module example.com/compound

go 1.22
