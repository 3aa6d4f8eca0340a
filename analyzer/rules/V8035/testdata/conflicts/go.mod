module example.com/conflicts

go 1.22
