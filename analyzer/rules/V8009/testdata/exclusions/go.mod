module example.com/exclusions

go 1.22
