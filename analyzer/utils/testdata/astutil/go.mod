module example.com/astutil

go 1.22
