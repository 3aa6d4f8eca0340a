module example.com/doubled

go 1.22
