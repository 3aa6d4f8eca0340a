module example.com/ssawalk

go 1.22
