// Package walk is walked by the tests of the rule framework.
package walk

func first() int { return 1 }

func second() int { return 2 }

func third() int { return 3 }

func fourth() int { return 4 }
