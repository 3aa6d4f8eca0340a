module example.com/testfile

go 1.22
