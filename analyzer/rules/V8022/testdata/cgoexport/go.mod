module example.com/cgoexport

go 1.22
