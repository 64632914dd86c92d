# make run [DIR=folder]  set up, build and check a folder (the bundled example site by default)
# make test              set up, build and run every test
# make gui [DIR=folder]  set up, build and open the window
# make screenshots       set up, build and save pictures of the windows, drawn on Xvfb, in
#                        $(BUILD)/screenshots
# make bench             set up, build (Release) and time the checker on generated corpora
#                        (RUNS=n rounds, COLD=1 from a cold cache: see bench/README.md)
# make package           set up, build and make the Debian package build/zarvelingtop_*.deb
BUILD ?= build
DIR ?= examples/site
JOBS ?= $(shell nproc)

.PHONY: setup build run test gui screenshots bench package clean

setup:
	@scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Status 1 only says that the report holds lines: that is the check's answer, not a failure.
run: build
	@$(BUILD)/src/cli/zarvelingtop-cli "$(DIR)"; status=$$?; [ $$status -le 1 ]

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

gui: build
	@$(BUILD)/src/ui/zarvelingtop "$(DIR)"

# An X server of its own, so that no desktop is needed and none is disturbed.
screenshots: build
	@QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1024x768x24' \
		$(BUILD)/tests/ui/ui_screenshots $(BUILD)/screenshots "$(DIR)"

bench: setup
	@bench/run.sh

# Only the new package is left in the build folder, so that build/zarvelingtop_*.deb names one file.
package: build
	@rm -f $(BUILD)/zarvelingtop_*.deb
	@cd $(BUILD) && cpack

clean:
	@rm -rf $(BUILD)
