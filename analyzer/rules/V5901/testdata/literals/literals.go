package literals

var zeroWidth = "zero​width" // want V5901:1 `Code contains invisible 'ZWSP' character that .*`

var override = "user‮txt.exe" // want V5901:1 "Code contains invisible 'RLO' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."

var twice = "‮a‮" // want V5901:1 `Code contains invisible 'RLO' characters that .*`

var escaped = "\u202e \u200b \xe2\x80\xae"

var asRune = '‮'

var both = "‪x‬" // want V5901:1 `Code contains invisible 'LRE' character that .*` V5901:1 `Code contains invisible 'PDF' character that .*`

func raw() string {
	return `first ‮ line // want V5901:1 "Code contains invisible 'RLO' characters that .*"
second ‮ line` // want V5901:1 `Code contains invisible 'RLO' characters that .*`
}

func rawOneLine() string {
	return `no character on this line
only here ​` // want V5901:1 `Code contains invisible 'ZWSP' character that .*`
}
