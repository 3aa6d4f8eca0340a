module example.com/interrupted

go 1.22
