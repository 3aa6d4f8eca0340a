module example.com/removesoutput

go 1.22
