package literals

// Every character of the table, by its name.
var names = []string{
	"LRE: ‪",  // want V5901:1 "Code contains invisible 'LRE' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"RLE: ‫",  // want V5901:1 "Code contains invisible 'RLE' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"PDF: ‬",  // want V5901:1 "Code contains invisible 'PDF' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"LRO: ‭",  // want V5901:1 "Code contains invisible 'LRO' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"RLO: ‮",  // want V5901:1 "Code contains invisible 'RLO' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"LRI: ⁦",  // want V5901:1 "Code contains invisible 'LRI' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"RLI: ⁧",  // want V5901:1 "Code contains invisible 'RLI' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"FSI: ⁨",  // want V5901:1 "Code contains invisible 'FSI' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"PDI: ⁩",  // want V5901:1 "Code contains invisible 'PDI' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"LRM: ‎",  // want V5901:1 "Code contains invisible 'LRM' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"RLM: ‏",  // want V5901:1 "Code contains invisible 'RLM' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"ZWSP: ​", // want V5901:1 "Code contains invisible 'ZWSP' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
	"ALM: ؜",  // want V5901:1 "Code contains invisible 'ALM' character that may alter its logic\. Consider enabling the display of invisible characters in the code editor\."
}
