package model

// Count is an unsigned type of another package.
type Count uint16

// Limit is a constant of the program's own.
const Limit = 65535
