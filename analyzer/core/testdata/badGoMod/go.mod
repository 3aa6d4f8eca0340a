module example.com/badgomod

go 1.21

this is not a directive
