module example.com/recurring

go 1.22
