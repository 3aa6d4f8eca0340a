module example.com/adjacent

go 1.22
