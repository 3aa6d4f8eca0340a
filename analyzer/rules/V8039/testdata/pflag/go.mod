module example.com/pflag

go 1.22

require github.com/spf13/pflag v1.1.0
