module example.com/fallthroughs

go 1.22
