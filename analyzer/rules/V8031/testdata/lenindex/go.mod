module example.com/lenindex

go 1.22
