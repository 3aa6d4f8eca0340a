module example.com/nan

go 1.22
