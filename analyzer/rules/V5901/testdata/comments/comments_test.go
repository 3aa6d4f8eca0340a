package comments

// Test files are examined too: ‮. // want V5901:1 `Code contains invisible 'RLO' character that .*`
