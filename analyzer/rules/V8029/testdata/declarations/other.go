package declarations

var other int
