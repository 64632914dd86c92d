# make run [DIR=folder]  set up, build and check a folder (the bundled example site by default)
# make test              set up, build and run every test
# make gui [DIR=folder]  set up, build and open the window
# make screenshots       set up, build and save pictures of the windows, drawn on Xvfb, in
#                        $(BUILD)/screenshots
# make bench             set up, build (Release) and time the checker on generated corpora
#                        (RUNS=n rounds, COLD=1 from a cold cache: see bench/README.md)
# make package           set up, build and make the Debian packages build/zarvelingtop-cli_*.deb
#                        (the command-line checker) and build/zarvelingtop_*.deb (the window)
# make windows           set up, cross-build the checker, the window and their tests for 64- and
#                        32-bit Windows
# make windows-test      make build and make windows, then run the Windows tests under Wine (the
#                        32-bit ones where Wine runs them), compare the Windows checker's and
#                        window's reports with the Linux checker's, and drive the Win32 window on
#                        an X server of its own
# make windows-screenshots  make windows, then save pictures of the Win32 windows, drawn under Wine
#                        on Xvfb, in $(WINDOWS_BUILD)/screenshots
# make windows-installer make windows, then make the installer $(WINDOWS_BUILD)/zarvelingtop-*.exe
#                        of both programs and test it under Wine
BUILD ?= build
WINDOWS_BUILD ?= build-windows
DIR ?= examples/site
JOBS ?= $(shell nproc)

.PHONY: setup build run test gui screenshots bench package windows windows-test \
	windows-screenshots windows-installer clean

setup:
	@scripts/setup.sh

build: setup
	@JOBS=$(JOBS) scripts/build.sh $(BUILD)

# Status 1 only says that the report holds lines: that is the check's answer, not a failure.
run: setup
	@JOBS=$(JOBS) scripts/build.sh $(BUILD) zarvelingtop-cli
	@$(BUILD)/src/cli/zarvelingtop-cli "$(DIR)"; status=$$?; [ $$status -le 1 ]

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

gui: setup
	@JOBS=$(JOBS) scripts/build.sh $(BUILD) zarvelingtop
	@$(BUILD)/src/ui/zarvelingtop "$(DIR)"

# An X server of its own, so that no desktop is needed and none is disturbed.
screenshots: build
	@QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1024x768x24' \
		$(BUILD)/tests/ui/ui_screenshots $(BUILD)/screenshots "$(DIR)"

bench: setup
	@bench/run.sh

# Only the new packages are left in the build folder, so that build/zarvelingtop_*.deb and
# build/zarvelingtop-cli_*.deb name one file each.
package: build
	@rm -f $(BUILD)/zarvelingtop_*.deb $(BUILD)/zarvelingtop-cli_*.deb
	@cd $(BUILD) && cpack

# Warnings are errors here: nobody sees a cross-build's warnings otherwise.
windows:
	@scripts/setup.sh windows
	@for arch in x86_64 i686; do \
	    cmake -S . -B $(WINDOWS_BUILD)/$$arch --toolchain cmake/toolchains/mingw-w64-$$arch.cmake \
	        -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null && \
	    cmake --build $(WINDOWS_BUILD)/$$arch -j $(JOBS) || exit 1; \
	done

windows-test: build windows
	@scripts/check-windows.sh $(WINDOWS_BUILD)/x86_64 $(BUILD)
	@scripts/check-windows-window.sh $(WINDOWS_BUILD)/x86_64 $(BUILD)
	@if [ -x /usr/lib/wine/wine ]; then \
	    scripts/check-windows.sh $(WINDOWS_BUILD)/i686 $(BUILD) && \
	    scripts/check-windows-window.sh $(WINDOWS_BUILD)/i686 $(BUILD); \
	else \
	    echo "No 32-bit Wine (Debian's wine32:i386): the 32-bit programs are built, not run."; \
	fi

windows-screenshots: windows
	@scripts/windows-screenshots.sh $(WINDOWS_BUILD)/x86_64 $(WINDOWS_BUILD)/screenshots

windows-installer: windows
	@scripts/make-windows-installer.sh $(WINDOWS_BUILD)

clean:
	@rm -rf $(BUILD) $(WINDOWS_BUILD)
