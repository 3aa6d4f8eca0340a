module example.com/caselists

go 1.22
