package typeswitch

// The type checker rejects these lists too; the rule still sees them.
func kinds(v any) {
	switch v.(type) {
	case int, string, int: // want V8019:1
	case []byte, []byte: // want V8019:1
	case []int, []string:
	}
}
