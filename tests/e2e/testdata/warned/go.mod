module example.com/warned

go 1.22
