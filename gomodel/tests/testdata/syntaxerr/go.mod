module example.com/syntaxerr

go 1.22
