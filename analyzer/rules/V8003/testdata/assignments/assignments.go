package assignments

// Only a +, - or ! written right after the = of a plain assignment warns.
func assignments(x, y int, ok, done bool, f float64) {
	x =+ 1 // want V8003:1 "Possible incorrect assignment\. Probably the '\+=' operator should be used here\."
	x =- 1 // want V8003:1 `.*the '-=' operator should be used here\.`
	x =-y // want V8003:1 `.*the '-=' operator should be used here\.`
	f =- 0.5 // want V8003:1 `.*the '-=' operator should be used here\.`
	ok =!ok // want V8003:1 `.*the '!=' operator should be used here\.`
	ok =!done // want V8003:1 `.*the '!=' operator should be used here\.`
	x = +1
	x = - 1
	x = -y
	x =^ 1
	ok = !done
	x -=-1
	z :=-1
	x, y =-1, 2
	_, _, _ = y, z, f
}
