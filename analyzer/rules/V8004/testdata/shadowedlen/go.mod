module example.com/shadowedlen

go 1.22
