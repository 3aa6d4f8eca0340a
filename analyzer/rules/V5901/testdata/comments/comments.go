package comments

// A line comment with one right-to-left override: ‮here. // want V5901:1 "Code contains invisible 'RLO' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."

// A comment without any invisible character.
var checked = true // after code: ‮! // want V5901:1 `Code contains invisible 'RLO' character that .*`

// A zero width space​in a comment is the least certain. // want V5901:3 `Code contains invisible 'ZWSP' character that .*`

// Two ‮ on ‮ one line give one warning. // want V5901:1 `Code contains invisible 'RLO' characters that .*`

// An embedding ‪ and a pop ‬ are two characters. // want V5901:1 `Code contains invisible 'LRE' character that .*` V5901:1 `Code contains invisible 'PDF' character that .*`

/* A block comment ‮ over // want V5901:1 `Code contains invisible 'RLO' characters that .*`
   two lines ‮ gives a warning per line. */ // want V5901:1 `Code contains invisible 'RLO' characters that .*`

/*
   Only the line ​ that holds the character. // want V5901:3 `Code contains invisible 'ZWSP' character that .*`
*/
