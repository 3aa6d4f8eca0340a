module quarlo.local/base/unicode/gen

go 1.22
