module example.com/constindex

go 1.22
