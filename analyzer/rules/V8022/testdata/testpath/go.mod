module example.com/testpath

go 1.22
