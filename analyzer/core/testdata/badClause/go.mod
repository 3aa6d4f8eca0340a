module example.com/badclause

go 1.22
